// The program's records as the page takes them: a world read again is the same object while the
// program writes the same, and the key map by character.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { is_pin_key, world_of } from '../../../web/page/records.mjs';
import { program, scene_0 } from './fixtures.mjs';

test('a world written again the same is the world last read; one that differs in any value is new', () => {
  const read = (written) => ({ record: scene_0(), written });
  const first = world_of(read(['scene', 0, 'pins', '[', 'x', 0]), null);
  assert.equal(world_of(read(['scene', 0, 'pins', '[', 'x', 0]), first), first);
  for (const written of [['scene', 0, 'pins', '[', 'x', 0.5], ['scene', 0, 'pins', '['],
    ['scene', 0, 'pins', '[', 'x', '0'], ['scene', 0, 'pins', '[', 'x', false]]) {
    assert.notEqual(world_of(read(written), first), first, JSON.stringify(written));
  }
  assert.deepEqual(first.pins, scene_0().pins);
});

test('the pin keys are the keys that step a field', () => {
  const pin_keys = Object.keys(program.keys).filter((key) => is_pin_key(program, key));
  assert.deepEqual(pin_keys.sort(), [...'+-2468RrTtYy'].sort());
  assert.equal(is_pin_key(program, '++'), false, 'a batch of keys is not one pin key');
  assert.equal(is_pin_key(program, 'a'), false);
});
